<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>QObject</name>
    <message>
        <source>K0000_Exit_FullScreen</source>
        <translation>Exit full screen</translation>
    </message>
    <message>
        <source>K0001_Username</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>K0002_OldPassword</source>
        <translation>Old password</translation>
    </message>
    <message>
        <source>K0003_ConfirmPassword</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>K0005_Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>K0006_ModifyPassword</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>K0009_Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>K0010_Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>K0011_AccountType</source>
        <translation>Account type</translation>
    </message>
    <message>
        <source>K0017_Administrator</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>K0018_Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>K0035_Strong</source>
        <translation>Strong</translation>
    </message>
    <message>
        <source>K0036_Weak</source>
        <translation>Weak</translation>
    </message>
    <message>
        <source>K0037_Middle</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>K0038_SuperAccount</source>
        <translation>Super administrator</translation>
    </message>
    <message>
        <source>K0049_EncodeChannel</source>
        <translation>Video channels</translation>
    </message>
    <message>
        <source>K0050_AlarmIn</source>
        <translation>Alarm inputs</translation>
    </message>
    <message>
        <source>K0053_PasswordRuleDesc</source>
        <translation>The password must have 8 to 32 characters and mix at least two of digits, lower-case letters, upper-case letters and symbols.</translation>
    </message>
    <message>
        <source>K0056_PasswordIsNotMatched</source>
        <translation>The passwords do not match.</translation>
    </message>
    <message>
        <source>K0059_OldPasswordIsEmpty</source>
        <translation>Please enter the old password.</translation>
    </message>
    <message>
        <source>K0060_OldPasswordIsWrong</source>
        <translation>The old password is wrong.</translation>
    </message>
    <message>
        <source>K0061_LoginTime</source>
        <translation>Login time</translation>
    </message>
    <message>
        <source>K0062_SwitchUser</source>
        <translation>Switch user</translation>
    </message>
    <message>
        <source>K0063_CancelAutomaticLogin</source>
        <translation>Cancel automatic login</translation>
    </message>
    <message>
        <source>K0069_strDownLoad</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>K0070_Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>K0071_strMaximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>K0072_Str_MinWindow</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>K0074_ErrorCode</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>K0082_CtrlPanel</source>
        <translation>Control Panel</translation>
    </message>
    <message>
        <source>K0083_LoginSave</source>
        <translation>Save password</translation>
    </message>
    <message>
        <source>K0084_AutoLogin</source>
        <translation>Automatic login</translation>
    </message>
    <message>
        <source>K0116_DeviceDisabled</source>
        <translation>Device disabled</translation>
    </message>
    <message>
        <source>K0212_Ver</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>K0214_Warn</source>
        <translation>Warning: this program is protected by copyright law and international treaties.</translation>
    </message>
    <message>
        <source>K0215_About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>K0217_VLost</source>
        <translation>Video lost</translation>
    </message>
    <message>
        <source>K0219_VerTime</source>
        <translation>Build time</translation>
    </message>
    <message>
        <source>K0419_Upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>K0420_Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>K0421_Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>K0432_Login</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>K0433_Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>K0435_MainStream</source>
        <translation>Main stream</translation>
    </message>
    <message>
        <source>K0436_SubStream</source>
        <translation>Sub stream</translation>
    </message>
    <message>
        <source>K0460_LoginFail</source>
        <translation>Device login failed</translation>
    </message>
    <message>
        <source>K0461_PasswordErr</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>K0478_Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>K0511_Logout</source>
        <translation>Unlock the application</translation>
    </message>
    <message>
        <source>K0512_UnlockApp</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>K0513_AppLocked</source>
        <translation>The application is locked.</translation>
    </message>
    <message>
        <source>K0623_Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>K0640_CopyTo</source>
        <translation>Copy to</translation>
    </message>
    <message>
        <source>K0642_ThirdStream</source>
        <translation>Third stream</translation>
    </message>
    <message>
        <source>K0801_Grid_Merge</source>
        <translation>Merge cells</translation>
    </message>
    <message>
        <source>K0802_Grid_Cancel_Merge</source>
        <translation>Cancel merge</translation>
    </message>
    <message>
        <source>K0827_PanelRestore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>K0866_PreBtnDelete</source>
        <translation>Delete preview</translation>
    </message>
    <message>
        <source>K0867_PreBtnCall</source>
        <translation>Call preview</translation>
    </message>
    <message>
        <source>K0868_PreBtnScreen</source>
        <translation>Set preview</translation>
    </message>
    <message>
        <source>K1005_DevOffline</source>
        <translation>Device offline</translation>
    </message>
    <message>
        <source>K1008_NoStream</source>
        <translation>No stream</translation>
    </message>
    <message>
        <source>K2356_Fail</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>K3564_Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>K3748_Sunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>K3749_Monday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>K3750_Tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>K3751_Wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>K3752_Thursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>K3753_Friday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>K3754_Saturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>K3758_DrawAll</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>K4602_LbTitle</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>K4603_LbInfo</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>K4604_LbWarning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>K4605_BtnConfirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>K4606_BtnCancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>K4701_PTZ.StayTime(s)</source>
        <translation>PTZ stay time (s)</translation>
    </message>
    <message>
        <source>K4702_StreamType</source>
        <translation>Stream type</translation>
    </message>
    <message>
        <source>K4704_PageLogin</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>K4705_Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>K4706_ErrPassword</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>K4707_ErrException</source>
        <translation>Login failed (error %1).</translation>
    </message>
    <message>
        <source>K4708_NoUser</source>
        <translation>The user does not exist.</translation>
    </message>
    <message>
        <source>K4709_LockUser</source>
        <translation>The account is locked until</translation>
    </message>
    <message>
        <source>K4710_StopUser</source>
        <translation>The account is disabled.</translation>
    </message>
    <message>
        <source>K4711_Fail</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>K4712_Success</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>K4713_Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>K4714_OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>K4715_ExportComplete</source>
        <translation>Export complete</translation>
    </message>
    <message>
        <source>K4716_ImportSuccess</source>
        <translation>Import succeeded</translation>
    </message>
    <message>
        <source>K4715_ExportIncomplete</source>
        <translation>Export finished with failures</translation>
    </message>
    <message>
        <source>K4716_ImportIncomplete</source>
        <translation>Import finished with failures</translation>
    </message>
    <message>
        <source>K4718_PageLogout</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>K4719_StayTimeInfo</source>
        <translation>The stay time must be between 10 and 43200 seconds.</translation>
    </message>
    <message>
        <source>K4720_ChannelStreamInfo</source>
        <translation>The stream type must be 1 (main stream) or 2 (sub stream).</translation>
    </message>
    <message>
        <source>K4721_StrUpCancel</source>
        <translation>Cancel the upgrade?</translation>
    </message>
    <message>
        <source>K4722_UpgradeProgress</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>K4723_UpFail</source>
        <translation>Upgrade failed</translation>
    </message>
    <message>
        <source>K4724_UpNetError</source>
        <translation>Network error. Please try again later.</translation>
    </message>
    <message>
        <source>K4725_UpTitle</source>
        <translation>Downloading the upgrade</translation>
    </message>
    <message>
        <source>K4726_NowVar</source>
        <translation>Current version</translation>
    </message>
    <message>
        <source>K4727_Ver</source>
        <translation>New version</translation>
    </message>
    <message>
        <source>K4728_UpInfo</source>
        <translation>What is new</translation>
    </message>
    <message>
        <source>K4729_BtnUp</source>
        <translation>Upgrade now</translation>
    </message>
    <message>
        <source>K4730_Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>K4755_ErrNoPri</source>
        <translation>You have no permission to open this page.</translation>
    </message>
    <message>
        <source>K4762_Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>K4786_ServerIP</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>K4789_XServer</source>
        <translation>Start local server</translation>
    </message>
    <message>
        <source>K5024_Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>K5026_Submit</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>K6403_OperationSuccess</source>
        <translation>Operation succeeded</translation>
    </message>
    <message>
        <source>K6404_OperationFail</source>
        <translation>Operation failed</translation>
    </message>
    <message>
        <source>K6858_AlreadyLogged</source>
        <translation>User %1 is already logged in.</translation>
    </message>
    <message>
        <source>K6933_PwdSame</source>
        <translation>The new password must differ from the old one.</translation>
    </message>
    <message>
        <source>K9001_RecallPage</source>
        <translation>Back to the main window</translation>
    </message>
    <message>
        <source>K9002_Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>K9003_Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>K9004_Cloud</source>
        <translation>Cloud service</translation>
    </message>
</context>
<context>
    <name>CLoginDlg</name>
    <message>
        <source>K4786_ServerIP</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>K4789_XServer</source>
        <translation>Start local server</translation>
    </message>
    <message>
        <source>K0083_LoginSave</source>
        <translation>Save password</translation>
    </message>
    <message>
        <source>K0084_AutoLogin</source>
        <translation>Automatic login</translation>
    </message>
    <message>
        <source>K0432_Login</source>
        <translation>Log in</translation>
    </message>
</context>
<context>
    <name>ModifyPassword</name>
    <message>
        <source>K0001_Username</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>K0002_OldPassword</source>
        <translation>Old password</translation>
    </message>
    <message>
        <source>K0005_Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>K0003_ConfirmPassword</source>
        <translation>Confirm password</translation>
    </message>
</context>
<context>
    <name>messagebox</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>ServerExiting</name>
    <message>
        <source>K4602_LbTitle</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>K4603_LbInfo</source>
        <translation>The server is shutting down.</translation>
    </message>
</context>
<context>
    <name>m_timeSettingWidget</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>copyright</name>
    <message>
        <source>K0212_Ver</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>K0219_VerTime</source>
        <translation>Build time</translation>
    </message>
    <message>
        <source>K0214_Warn</source>
        <translation>Warning: this program is protected by copyright law and international treaties.</translation>
    </message>
</context>
<context>
    <name>EventHandleMsgWidget</name>
    <message>
        <source>K5026_Submit</source>
        <translation>Submit</translation>
    </message>
</context>
</TS>
